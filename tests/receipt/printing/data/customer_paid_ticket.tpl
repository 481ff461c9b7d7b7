// debt payment receipt
{"ticket":[
{"line":{"size":1,"text":[{"bold":"true","align":"center","length":40,"content":"ABONO A CUENTA"}]}},
{"line":{"text":[{"content":"Fecha: ${customer_paid.info.print_date()}"}]}},
{"line":{"text":[{"content":"Recibo: ${customer_paid.info.print_id()}"}]}},
{"line":{"text":[{"content":"Cliente: ${customer_paid.customer.print_name()}"}]}},
#foreach ($pmt in $customer_paid.get_payments)
{"line":{"text":[{"length":30,"content":"${pmt.pmt_name()}"},
{"align":"right","length":10,"content":"${pmt.pmt_total()}"}]}},
#end
#if ($customer_paid.customer.has_debt)
{"line":{"text":[{"underline":"true","content":"Saldo:"},
{"align":"right","length":34,"content":"${customer_paid.customer.print_current_debt()}"}]}},
#end
{"line":{"size":1,"text":[{"bold":"true","content":"TOTAL"},
{"align":"right","length":35,"content":"${customer_paid.info.print_total()}"}]}}
]}
